object Form1: TForm1
  Caption = 'Café'
  Hint = 'Plain'
  Title = 'Çok '#287'üzel '#55357#56832
end
