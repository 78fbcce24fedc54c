-- 1: the category's manual invoices complement an earlier note.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  NOTA_COMPLEMENTO  NUMBER(1)
);
