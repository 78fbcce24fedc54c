-- Discount bands within which a user may release prices below the table:
-- TIPO_FAIXA "V" bounds amounts of money off the table price, any other
-- kind percentages of it; both bounds inclusive.
CREATE TABLE KORVA_VEN.FAIXA_LIBERACAO_PRECO (
  ID_FAIXA_LIBERACAO_PRECO  NUMBER NOT NULL PRIMARY KEY,
  PERCENTUAL_MINIMO         NUMBER(15,4),
  PERCENTUAL_MAXIMO         NUMBER(15,4),
  TIPO_FAIXA                VARCHAR2(1)
);
