-- The presumed-credit rate of a tax on a nature (PIS 3, COFINS 4), read by
-- the inbound item's credit rates.
ALTER TABLE KORVA_MAT.OBSERVACAO_IMPOSTO ADD (
  ALIQUOTA  NUMBER(7,4)
);
