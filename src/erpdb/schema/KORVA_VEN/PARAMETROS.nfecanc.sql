-- Cancelling an NF-e of shipped goods: a closed physical reception required
-- when the sale was given up, or made by itself; the series of the
-- company's service invoices (NFS-e), whose voidings are listed apart.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  EXIGE_RECEPCAO_CANCELAMENTO  NUMBER(1),
  REALIZA_RECEPCAO_AUTO        NUMBER(1),
  SERIE_NFSE                   NUMBER
);
