-- Whether a write-off type serves receivable titles (1).
ALTER TABLE KORVA_FIN.TIPO_BAIXA ADD (
  RECEBER  NUMBER(1)
);
