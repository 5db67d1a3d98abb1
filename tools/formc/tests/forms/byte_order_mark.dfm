object Form1: TForm1
  Caption = 'Marked'
end
