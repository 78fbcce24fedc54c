-- The order's collection type ("CA" the invoice carries a duplicata).
ALTER TABLE KORVA_VEN.PEDIDO ADD (
  TIPO_COBRANCA  VARCHAR2(2)
);
