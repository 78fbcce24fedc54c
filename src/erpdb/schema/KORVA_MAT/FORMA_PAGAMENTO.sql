-- Payment forms of purchases: a description and the days to the due date.
CREATE TABLE KORVA_MAT.FORMA_PAGAMENTO (
  CODIGO_FORMA_PAGAMENTO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO               VARCHAR2(60),
  DIAS                    NUMBER
);
