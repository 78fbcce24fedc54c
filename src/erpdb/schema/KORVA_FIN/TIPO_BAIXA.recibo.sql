-- Whether a write-off type serves payable titles (1).
ALTER TABLE KORVA_FIN.TIPO_BAIXA ADD (
  PAGAR  NUMBER(1)
);
