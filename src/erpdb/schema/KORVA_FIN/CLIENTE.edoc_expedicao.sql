-- The customer's expedition file by e-mail after each authorised invoice.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  ENVIAR_ARQUIVO_EXPEDICAO_EMAIL  NUMBER(1),
  ID_LAYOUT_ARQUIVO_EXP_REC       NUMBER
);
