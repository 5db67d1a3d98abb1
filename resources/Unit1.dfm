object Form1: TForm1
  Left = 223
  Top = 124
  Width = 771
  Height = 558
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Image1: TImage
    Left = 8
    Top = 8
    Width = 341
    Height = 293
    Picture.Data = bitmap 'source.bmp'
  end
  object Image2: TImage
    Left = 400
    Top = 11
    Width = 329
    Height = 505
    Picture.Data = bitmap 'chart.bmp'
  end
  object Button1: TButton
    Left = 16
    Top = 304
    Width = 75
    Height = 25
    Caption = 'Start'
    TabOrder = 0
    OnClick = Button1Click
  end
  object Memo1: TMemo
    Left = 112
    Top = 312
    Width = 169
    Height = 169
    Lines.Strings = (
      '')
    TabOrder = 1
  end
end
