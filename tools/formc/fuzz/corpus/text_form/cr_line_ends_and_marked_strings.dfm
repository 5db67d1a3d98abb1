object Form1: TForm1  Caption = ansi 'Caf'#233  Hint = utf8 'Gr'#252#223  Name2 = wide 'ab'
  Data = {    0AFF}end