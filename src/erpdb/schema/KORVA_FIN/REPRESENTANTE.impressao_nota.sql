-- The sales representative's telephone, printed beside the seller's name
-- on the outbound invoice forms.
ALTER TABLE KORVA_FIN.REPRESENTANTE ADD (
  FONE  VARCHAR2(20)
);
