-- Currency and price indexes; CIFRA is the currency symbol.
CREATE TABLE KORVA_FIN.INDICE (
  CODIGO_INDICE  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO      VARCHAR2(100),
  CIFRA          VARCHAR2(10)
);
