-- The access key carries the manifest's emission form (its 35th digit) under
-- the check digit: when the form changes (a send in contingency, or back to
-- normal) the key follows it, so that key and manifest agree.
CREATE OR REPLACE TRIGGER KORVA_FIS.TRG_MDFE_FORMA_EMISSAO
BEFORE UPDATE OF FORMA_EMISSAO ON KORVA_FIS.MDFE FOR EACH ROW
DECLARE
  V_CHAVE VARCHAR2(44);
  V_SOMA  NUMBER := 0;
  V_DV    NUMBER;
BEGIN
  IF LENGTH(:NEW.CHAVE_ACESSO) = 44 AND :NEW.FORMA_EMISSAO BETWEEN 1 AND 9
     AND SUBSTR(:NEW.CHAVE_ACESSO, 35, 1) <> TO_CHAR(:NEW.FORMA_EMISSAO) THEN
    V_CHAVE := SUBSTR(:NEW.CHAVE_ACESSO, 1, 34) || TO_CHAR(:NEW.FORMA_EMISSAO) || SUBSTR(:NEW.CHAVE_ACESSO, 36, 8);
    -- Modulus 11, weights 2 to 9 from the right.
    FOR I IN 1 .. 43 LOOP
      V_SOMA := V_SOMA + TO_NUMBER(SUBSTR(V_CHAVE, I, 1)) * (2 + MOD(43 - I, 8));
    END LOOP;
    V_DV := 11 - MOD(V_SOMA, 11);
    IF V_DV >= 10 THEN
      V_DV := 0;
    END IF;
    :NEW.CHAVE_ACESSO := V_CHAVE || TO_CHAR(V_DV);
  END IF;
END;
/
