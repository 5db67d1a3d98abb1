object Values: TValues
  Small = -11
  Hex = $FF
  Wide = -$8000000000000000
  Float = 0.800000000000000000
  Tiny = 3.6E-4951
  Single = 1.5s
  Date = 45000.25d
  Money = -12.3456c
  Text = 'It''s'#13#10'two lines' +
    ' and more'
  Flags = [fsBold, fsItalic]
  Lines = (
    'a'
    (
      1
      nil))
  Data = {
    0AFF10}
  Items = <
    item [2]
      Width = 3
    end
    item
    end>
  Switch = True
  Nothing = Null
end
