object Chart1: TChart
  Zoom = 0.800000000000000000
  Tenth = 0.1
  Scale = 1.5
  Offset = -2.75
  Huge = 1.18973149535723176502E4932
  Tiny = 3.6451995318824746025E-4951
  Ratio = 0.25s
  Started = 45000.5d
  Price = 19.99c
end
