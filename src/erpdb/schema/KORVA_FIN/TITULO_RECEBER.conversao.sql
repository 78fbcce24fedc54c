-- What a title created by a conversion of titles carries besides the
-- usual columns: the company it came from and the interest figures of the
-- settlement kinds.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  CODIGO_EMPRESA_ORIGEM  NUMBER,
  JUROS                  NUMBER(15,2),
  JUROS_BANCO            NUMBER(15,2),
  JUROS_CHEQUE           NUMBER(15,2),
  JUROS_DINHEIRO         NUMBER(15,2)
);
