-- The unit an item was sold in, when not the product's.
ALTER TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO ADD (
  UNIDADE_MEDIDA  VARCHAR2(6)
);
