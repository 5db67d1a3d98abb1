object Form1: TForm1
  Caption = 'fine'
  Hint = 'Café'
end
