object Вихід: TForm
  OnClick = ВихідClick
  Caption = 'Café 中'#55357#56832
end
