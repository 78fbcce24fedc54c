-- The service invoice's withheld taxes and the rates its RPS text sums.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD (
  CSLL                        NUMBER(7,4),
  ALIQUOTA_PERCENTUAL_PIS     NUMBER(7,4),
  ALIQUOTA_PERCENTUAL_COFINS  NUMBER(7,4)
);
