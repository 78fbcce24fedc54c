-- The access key carries the manifest's emission form (its 35th digit) under
-- the check digit: when the form changes (a send in contingency, or back to
-- normal) the key follows it, so that key and manifest agree.
CREATE OR REPLACE TRIGGER KORVA_FIS.TRG_MDFE_FORMA_EMISSAO
BEFORE UPDATE OF FORMA_EMISSAO ON KORVA_FIS.MDFE FOR EACH ROW
BEGIN
  :NEW.CHAVE_ACESSO := KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO(:NEW.CHAVE_ACESSO, :NEW.FORMA_EMISSAO);
END;
/
