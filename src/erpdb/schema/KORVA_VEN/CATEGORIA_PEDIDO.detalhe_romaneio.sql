-- Indirect export sales and the operation of the category ('V' sale).
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  VENDA_EXPORTACAO_INDIRETA  NUMBER(1),
  OPERACAO                   VARCHAR2(1)
);
