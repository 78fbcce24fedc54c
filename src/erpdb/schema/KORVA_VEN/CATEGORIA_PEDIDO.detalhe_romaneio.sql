-- Indirect export sales, the operation of the category ('V' sale) and its
-- sub-operation.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  VENDA_EXPORTACAO_INDIRETA  NUMBER(1),
  OPERACAO                   VARCHAR2(1),
  SUB_OPERACAO               VARCHAR2(2)
);
