-- Category settings the order save checks: entry consistency of expedited
-- orders, returns of goods processed by a third party, SUFRAMA validity.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  GERA_CONSISTENCIA_ENTRADA  NUMBER(1),
  RETORNO_BENEF_TERCEIRO     NUMBER(1),
  VALIDA_SUFRAMA             NUMBER(1)
);
