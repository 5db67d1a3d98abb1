object A: T
  Left = $1FFFFFFFFFFFFFFFF
end
