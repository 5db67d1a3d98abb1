object Form1: TForm1
  Left = 223
  Caption = 'Form1'
  Color = clBtnFace
  Font.Style = []
  object Button1: TButton
    Caption = 'Start'
    OnClick = Button1Click
  end
end
