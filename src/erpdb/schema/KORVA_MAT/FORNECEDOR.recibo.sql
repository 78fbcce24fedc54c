-- The supplier's address number, city and phone, printed on its receipts.
ALTER TABLE KORVA_MAT.FORNECEDOR ADD (
  NUMERO  VARCHAR2(10),
  CIDADE  VARCHAR2(60),
  FONE    VARCHAR2(20)
);
