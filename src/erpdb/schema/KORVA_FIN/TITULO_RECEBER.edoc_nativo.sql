-- What a title has received and whether it was cancelled ("C").
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  VALOR_RECEBIDO  NUMBER(15,2),
  SITUACAO        VARCHAR2(1)
);
