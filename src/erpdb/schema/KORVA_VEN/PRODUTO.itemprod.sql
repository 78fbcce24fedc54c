-- What a new order item takes from its product: the unit type it ships by
-- ("U" units, "P" kilos), the default shipping mode ("L" reader, else by
-- hand) and whether it may be produced to order.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  TIPO_UNIDADE_EXPEDICAO      VARCHAR2(1),
  FORMA_EXPEDICAO_PADRAO      VARCHAR2(1),
  PERMITE_PRODUCAO_ENCOMENDA  NUMBER(1)
);
