-- The address of the order's card payment link.
ALTER TABLE KORVA_VEN.PEDIDO ADD (
  URL_LINK  VARCHAR2(500)
);
