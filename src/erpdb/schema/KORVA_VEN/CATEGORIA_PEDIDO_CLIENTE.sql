-- The order categories a customer may buy under; "DEFAULT" marks the one
-- proposed.
CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER NOT NULL,
  CODIGO_CLIENTE               NUMBER NOT NULL,
  "DEFAULT"                    NUMBER(1)
);
