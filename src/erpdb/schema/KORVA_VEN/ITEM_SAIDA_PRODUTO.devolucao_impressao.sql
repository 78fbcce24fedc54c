-- The IPI rate and value of an invoiced item.
ALTER TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO ADD (
  ALIQUOTA_IPI  NUMBER(7,4),
  VALOR_IPI     NUMBER(15,2)
);
