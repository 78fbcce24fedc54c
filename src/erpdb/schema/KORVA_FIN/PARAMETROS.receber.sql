-- Whether a new receivable title must name its cost object (1).
ALTER TABLE KORVA_FIN.PARAMETROS ADD (
  OBRIGATORIO_OBJETO_CUSTO  NUMBER(1)
);
