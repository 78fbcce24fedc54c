-- The order's Supplier Pay transaction and the date the service cancelled its billing.
ALTER TABLE KORVA_VEN.PEDIDO ADD (
  SUPPLIER_CODIGO_TRANSACAO    VARCHAR2(60),
  SUPPLIER_PAY_DATA_CANCELADA  DATE
);
