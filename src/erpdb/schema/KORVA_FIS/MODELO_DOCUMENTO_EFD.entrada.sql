-- Whether the model is an electronic document (it carries an access key).
ALTER TABLE KORVA_FIS.MODELO_DOCUMENTO_EFD ADD (
  ELETRONICO  NUMBER(1)
);
