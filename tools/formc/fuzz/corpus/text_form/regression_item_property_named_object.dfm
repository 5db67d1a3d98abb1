object Values: TValues
  Small = -05
  Hex = $FF
  Wide = -$0000000227024639
  Float = 0.80000000000000001E-495100
  Tiny = 3.6E-4951
  Single = 1.7s
  Date = 45000.25d
  Money = #55357#56832Text = 'It''s'#13#10'two lines' +
    ' and more'
  Flags = [fsBold, fsItalic]
  Lines = (
    'a'
    (
      2
      nil))
  Data = {
    0AFF10}
  Items = <
    item [2]
     object = 3D    end
    item
    end>
  Switch = True
  Nothing = Null
end
