-- The order categories a representative may sell under; "DEFAULT" marks the
-- one proposed.
CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER NOT NULL,
  CODIGO_REPRESENTANTE         NUMBER NOT NULL,
  "DEFAULT"                    NUMBER(1)
);
