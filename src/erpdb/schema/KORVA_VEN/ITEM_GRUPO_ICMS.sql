-- ICMS groups by order category and destination region, with the SUFRAMA
-- discount rate.
CREATE TABLE KORVA_VEN.ITEM_GRUPO_ICMS (
  SEQUENCIAL_CATEGORIA_PEDIDO NUMBER NOT NULL,
  CODIGO_REGIAO_UF            NUMBER,
  DESCONTO_SUFRAMA            NUMBER(7,4)
);
