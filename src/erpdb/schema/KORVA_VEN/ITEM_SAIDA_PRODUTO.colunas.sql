-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO ADD (
  ALIQUOTA_IPI  NUMBER(7,4),
  BASE_CALCULO  NUMBER(15,2),
  VALOR_IPI     NUMBER(15,2)
);
