-- Closing an order: a reopened order waits for revalidation; the card
-- checkout's order number of the payment link.
ALTER TABLE KORVA_VEN.PEDIDO ADD (
  REVALIDAR_PEDIDO               NUMBER(1),
  ORDER_NUMBER_LINK              VARCHAR2(60)
);
