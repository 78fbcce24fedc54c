-- The discount (percent) of an order line.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  DESCONTO  NUMBER(7,3)
);
