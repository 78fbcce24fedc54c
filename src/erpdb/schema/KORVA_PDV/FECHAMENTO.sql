-- The cash closings of the points of sale: a coupon created before one of
-- its point of sale's closings can no longer be cancelled.
CREATE TABLE KORVA_PDV.FECHAMENTO (
  SEQUENCIAL_PDV   NUMBER,
  DATA_FECHAMENTO  DATE
);
