-- Freight calculations: the price table a carrier's sales freight follows
-- (TIPO_CALCULO 0 table by destination, 1 distance bands) and the one used
-- for a transshipment load.
CREATE TABLE KORVA_VEN.CALCULO_FRETE (
  ID_CALCULO_FRETE        NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO               VARCHAR2(100),
  TIPO_CALCULO            NUMBER(1),
  ID_PRECO_FRETE_DESTINO  NUMBER,
  ID_CALCULO_TRANSBORDO   NUMBER
);
