-- The unit of measure of an invoice line when it differs from the product's.
ALTER TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO ADD (
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6)
);
