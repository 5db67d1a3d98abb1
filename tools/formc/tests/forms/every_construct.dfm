inherited Form2: TForm2
  Left = -8
  Top = 70000
  Tag = -9223372036854775808
  Mask = $FFFFFFFF
  Caption = 'It''s a form'
  Hint =
    'A hint long enough that the designer would split it over two lines' +
    ' of the text form'
  Lines = 'one'#13#10'two'
  Font.Style = [fsBold, fsItalic]
  Anchors = []
  Enabled = False
  Visible = True
  PopupMenu = nil
  Tag2 = Null
  Items.Strings = (
    'first'
    ''
    'third')
  Nested = (
    1
    (
      'inner'
      2.5)
    ())
  Glyph.Data = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    2021}
  Empty = {}
  Columns = <
    item
      Caption = 'Name'
      Width = 120
    end
    item [3]
      Width = 40
    end>
  NoColumns = <>
  inline Frame1: TFrame1 [0]
    object Label1: TLabel
      Caption = 'In the frame'
    end
  end
  inherited Button1: TButton [2]
    Default = True
  end
  object TTimer
  end
end
