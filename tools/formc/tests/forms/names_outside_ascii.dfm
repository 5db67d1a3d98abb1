object Вихід: TForm1
  object 按钮1: TButton
    OnClick = ВихідClick
    Caption = 'Вихід'
  end
end
