-- The agent's legal name, as billing lists and looks it up.
ALTER TABLE KORVA_FIN.REPRESENTANTE ADD (
  RAZAO_SOCIAL  VARCHAR2(200)
);
