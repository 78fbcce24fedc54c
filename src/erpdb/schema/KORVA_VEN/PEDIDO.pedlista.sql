-- The checkout's payment link of the order.
ALTER TABLE KORVA_VEN.PEDIDO ADD (
  ID_LINK  VARCHAR2(100)
);
