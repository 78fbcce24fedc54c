-- Documents attached to a customer's registry; the taxpayer-registry
-- consultation of an order keeps the order's number in OBSERVACAO
-- (characters 39 to 46).
CREATE TABLE KORVA_FIN.ANEXO_CLIENTE (
  ID_ANEXO_CLIENTE  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE    NUMBER NOT NULL,
  DATA              DATE,
  OBSERVACAO        VARCHAR2(4000)
);
