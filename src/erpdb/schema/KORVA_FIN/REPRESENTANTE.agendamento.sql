-- The representative's e-mail, sent with the trip's invoices.
ALTER TABLE KORVA_FIN.REPRESENTANTE ADD (
  E_MAIL  VARCHAR2(100)
);
