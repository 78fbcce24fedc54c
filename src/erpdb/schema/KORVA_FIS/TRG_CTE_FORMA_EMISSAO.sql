-- The access key carries the bill of lading's emission form (its 35th digit) under
-- the check digit: when the form changes (a send in contingency, or back to
-- normal) the key follows it, so that key and bill of lading agree.
CREATE OR REPLACE TRIGGER KORVA_FIS.TRG_CTE_FORMA_EMISSAO
BEFORE UPDATE OF FORMA_EMISSAO ON KORVA_FIS.CTE FOR EACH ROW
BEGIN
  :NEW.CHAVE_ACESSO := KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO(:NEW.CHAVE_ACESSO, :NEW.FORMA_EMISSAO);
END;
/
