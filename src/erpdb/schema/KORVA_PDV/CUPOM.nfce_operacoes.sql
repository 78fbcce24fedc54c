-- The point of sale a coupon was made at and when: the cancellation checks
-- them against the point of sale's cash closings.
ALTER TABLE KORVA_PDV.CUPOM ADD (
  SEQUENCIAL_PDV  NUMBER,
  CRIACAO_DATA    DATE
);
