-- The product and unit of measure of an invoice item, by which the
-- certificates and guides group the invoice's items.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD (
  CODIGO_PRODUTO         NUMBER,
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6)
);
