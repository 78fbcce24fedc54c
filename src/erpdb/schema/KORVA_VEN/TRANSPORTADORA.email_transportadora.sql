-- The carrier's e-mail of its loading lists' invoices: whether it wants it and its text.
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD (
  ENVIAR_EMAIL_TRANSPORTADORA  NUMBER(1),
  ID_AUTO_TEXTO                NUMBER
);
