-- Whether a receipt through a bank may change the history's movement species.
ALTER TABLE KORVA_FIN.HISTORICO_BANCARIO ADD (
  PERMITE_ALTERAR_ESPECIE  NUMBER(1)
);
