-- Whether an order item has been expedited (a return takes only those).
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  EXPEDIDO_ITEM  NUMBER(1)
);
