-- The operation of the category ('V' sale).
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  OPERACAO                   VARCHAR2(1)
);
