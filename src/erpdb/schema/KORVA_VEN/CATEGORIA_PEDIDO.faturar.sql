-- The species and series of the invoices of a category that issues
-- documents without fiscal value, and whether its freight is a fixed value
-- added to the invoice.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  ESPECIE           VARCHAR2(10),
  SERIE             VARCHAR2(3),
  FRETE_VALOR_FIXO  NUMBER(1)
);
