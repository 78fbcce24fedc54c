-- Kinds of customer (the line of business printed on return invoices).
CREATE TABLE KORVA_FIN.TIPO_CLIENTE (
  SEQUENCIAL_TIPO_CLIENTE  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                VARCHAR2(100)
);
